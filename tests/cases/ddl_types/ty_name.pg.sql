CREATE DOMAIN public.Name AS varchar(128) NULL;
