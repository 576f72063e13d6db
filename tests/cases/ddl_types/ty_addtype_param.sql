-- note: a parameter and a variable of a type sp_addtype made (tid) take its domain, not PostgreSQL's own tid: a title id is looked up, and NULL goes in, as T-SQL's variable of the type starts NULL
-- fixture: SET client_min_messages = warning; DROP DOMAIN IF EXISTS public.tid CASCADE; DROP TABLE IF EXISTS ty_at_titles; CREATE TABLE ty_at_titles (title_id VARCHAR(6), title VARCHAR(40)); INSERT INTO ty_at_titles VALUES ('BU1032', 'The Busy Executive'), ('PC8888', 'Secrets of Silicon Valley');
-- needs: ty_addtype
-- call: SELECT ty_at_title('BU1032'), ty_at_title('XX0000'), ty_at_title(NULL);
-- result: BU1032:The Busy Executive|none:-|none:-
CREATE FUNCTION dbo.ty_at_title (@title_id tid) RETURNS varchar(60) AS
BEGIN
  DECLARE @found tid
  SELECT @found = title_id FROM ty_at_titles WHERE title_id = @title_id
  RETURN ISNULL(@found, 'none') + ':' + ISNULL((SELECT title FROM ty_at_titles WHERE title_id = @title_id), '-')
END
