create domain public.tid as varchar(6) /* NOT NULL */;
