-- note: a type made from BIT, a domain over BOOLEAN
-- fixture: SET client_min_messages = warning; DROP DOMAIN IF EXISTS ty_yes_no CASCADE;
CREATE TYPE dbo.ty_yes_no FROM bit NOT NULL
