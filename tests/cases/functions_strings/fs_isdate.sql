-- note: ISDATE stays: 29 February only in a leap year, years before 1753 are out of DATETIME's range, a time alone is a date
-- call: SELECT fs_isdate('2024-02-29'), fs_isdate('2023-02-29'), fs_isdate('1700-01-01'), fs_isdate('20240131'), fs_isdate('12:30'), fs_isdate('today');
-- result: 1|0|0|1|1|0
CREATE FUNCTION fs_isdate (@s VARCHAR(30)) RETURNS INT AS
BEGIN
  RETURN ISDATE(@s)
END
GO
