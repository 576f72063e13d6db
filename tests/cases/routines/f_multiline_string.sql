-- note: a string over several lines keeps its indentation; the CREATE line in it is text
-- call: SELECT f_multiline_string() = E'CREATE PROCEDURE inner_p\n    AS\n      SELECT 1';
-- result: t
CREATE FUNCTION f_multiline_string() RETURNS VARCHAR(200) AS
BEGIN
  RETURN 'CREATE PROCEDURE inner_p
    AS
      SELECT 1'
END
GO
