CREATE DOMAIN ty_short_text AS varchar(100) /* NOT NULL */;
