-- note: LEN, LEFT and DATALENGTH of an INT or DATETIME variable work on SQL Server's text of it (LEN of a DATETIME is 19, of -1234 is 5) and its size in bytes
-- call: SELECT fl_implicit_text(-1234, '2024-01-31 09:05');
-- result: 5;19;-1;4
CREATE FUNCTION fl_implicit_text (@n INT, @d DATETIME) RETURNS VARCHAR(30) AS
BEGIN
  RETURN CAST(LEN(@n) AS VARCHAR(5)) + ';' + CAST(LEN(@d) AS VARCHAR(5)) + ';' + LEFT(@n, 2) + ';' + CAST(DATALENGTH(@n) AS VARCHAR(5))
END
GO
