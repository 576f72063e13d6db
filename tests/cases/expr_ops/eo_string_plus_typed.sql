-- note: "+" beside a value typed as text joins strings wherever it stands: a select list over the script's table (ISNULL, COALESCE, CASE and IIF of strings, text columns), the built-ins whose value is text (REVERSE, STR, TRANSLATE, JSON_VALUE, DB_NAME, OBJECT_NAME, SUSER_SNAME, STRING_ESCAPE) and a function's RETURN. PostgreSQL has no "+" for text.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS eo_people CASCADE;
-- call: INSERT INTO eo_people VALUES (1, 'Ann', NULL, 'Lee', 1), (2, 'Bo', 'J', 'Kim', 2);
-- call: BEGIN;
-- call: CALL eo_string_plus_typed('ab', '{"a":"x"}', 'eo_names', 'eo_calls');
-- call: FETCH ALL FROM eo_names;
-- call: FETCH ALL FROM eo_calls;
-- call: COMMIT;
-- call: SELECT eo_string_plus_return('ab', 1), eo_string_plus_return('ab', 2);
-- result: eo_names|eo_calls
-- result: Ann Lee|aLee|xAnn|AnnLee
-- result: Bo J Kim|bKim|yJ|JKim
-- result: baab|  1.5ab|zbab|xab|abab|2|none|2
-- result: baab!|baab?
CREATE TABLE dbo.eo_people (id INT, first_name VARCHAR(20), middle VARCHAR(20), last_name VARCHAR(20), kind INT)
GO
CREATE PROCEDURE eo_string_plus_typed @p VARCHAR(20), @j NVARCHAR(200) AS
BEGIN
  SELECT first_name + ' ' + ISNULL(middle + ' ', '') + last_name,
    CASE WHEN kind = 1 THEN 'a' ELSE 'b' END + last_name,
    IIF(kind = 1, 'x', 'y') + ISNULL(middle, first_name),
    COALESCE(middle, first_name) + last_name
  FROM dbo.eo_people ORDER BY id
  SELECT REVERSE(@p) + @p, STR(1.5, 5, 1) + @p, TRANSLATE(@p, 'a', 'z') + @p, JSON_VALUE(@j, '$.a') + @p,
    STRING_ESCAPE(@p, 'json') + @p, LEN(DB_NAME() + @p) - LEN(DB_NAME()), ISNULL(OBJECT_NAME(0) + @p, 'none'),
    LEN(SUSER_SNAME() + @p) - LEN(SUSER_SNAME())
END
GO
CREATE FUNCTION eo_string_plus_return (@p VARCHAR(20), @k INT) RETURNS VARCHAR(50) AS
BEGIN
  RETURN REVERSE(@p) + @p + CASE WHEN @k = 1 THEN '!' ELSE '?' END
END
