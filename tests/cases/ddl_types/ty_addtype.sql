-- note: sp_addtype outside a routine gives a domain as CREATE TYPE ... FROM does: tid, the name of PostgreSQL's own type, is created as public.tid, and its NOT NULL is left to the columns of the type
-- fixture: SET client_min_messages = warning; DROP DOMAIN IF EXISTS public.tid CASCADE;
execute sp_addtype tid, 'varchar(6)', 'NOT NULL'
