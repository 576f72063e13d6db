-- note: a type made NOT NULL from a base type: its domain leaves NOT NULL to the columns of the type
-- fixture: SET client_min_messages = warning; DROP DOMAIN IF EXISTS ty_short_text CASCADE;
CREATE TYPE dbo.ty_short_text FROM varchar(100) NOT NULL
