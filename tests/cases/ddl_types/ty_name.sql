-- note: a type named as one of PostgreSQL's types is the script's own, created and used in public
-- fixture: SET client_min_messages = warning; DROP DOMAIN IF EXISTS public.name CASCADE;
CREATE TYPE [dbo].[Name] FROM [nvarchar](128) NULL
