-- note: routines created under SET ANSI_NULLS OFF compare with NULL as that setting does: = and <> with a variable, a parameter or NULL find the NULL rows or the others, while a variable that holds a value compares as ANSI's (the NULL row is no match of <> 5); a routine after SET ANSI_NULLS ON keeps ANSI's comparison
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS eo_an; CREATE TABLE eo_an (id INT, c2 INT); INSERT INTO eo_an VALUES (1, NULL), (2, 5), (3, 7);
-- call: SELECT eo_an_eq(NULL), eo_an_eq(5), eo_an_ne(NULL), eo_an_ne(5), eo_an_ne_left(NULL), eo_an_ne_left(5), eo_an_null(), eo_an_on(NULL);
-- call: SELECT eo_an_vars(NULL, NULL), eo_an_vars(NULL, 1), eo_an_vars(1, 1), eo_an_vars(1, 2);
-- result: 1|1|2|1|2|1|1:2|0
-- result: eq|ne|eq|ne
SET ANSI_NULLS OFF
GO
CREATE FUNCTION eo_an_eq (@v INT) RETURNS INT AS
BEGIN
  RETURN (SELECT COUNT(*) FROM eo_an WHERE c2 = @v)
END
GO
CREATE FUNCTION eo_an_ne (@v INT) RETURNS INT AS
BEGIN
  RETURN (SELECT COUNT(*) FROM eo_an WHERE c2 <> @v)
END
GO
CREATE FUNCTION eo_an_ne_left (@v INT) RETURNS INT AS
BEGIN
  RETURN (SELECT COUNT(*) FROM eo_an WHERE @v != c2)
END
GO
CREATE FUNCTION eo_an_null () RETURNS VARCHAR(10) AS
BEGIN
  RETURN CAST((SELECT COUNT(*) FROM eo_an WHERE c2 = NULL) AS VARCHAR(3)) + ':'
    + CAST((SELECT COUNT(*) FROM eo_an WHERE c2<>NULL) AS VARCHAR(3))
END
GO
CREATE FUNCTION eo_an_vars (@a INT, @b INT) RETURNS VARCHAR(2) AS
BEGIN
  IF @a = @b RETURN 'eq'
  IF @a <> @b RETURN 'ne'
  RETURN '?'
END
GO
SET ANSI_NULLS ON
GO
CREATE FUNCTION eo_an_on (@v INT) RETURNS INT AS
BEGIN
  RETURN (SELECT COUNT(*) FROM eo_an WHERE c2 = @v)
END
GO
