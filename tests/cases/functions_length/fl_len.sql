-- note: LEN leaves out trailing blanks, not leading ones
-- call: SELECT fl_len('ab  '), fl_len('  ab'), fl_len(''), fl_len(NULL) IS NULL;
-- result: 2|4|0|t
CREATE FUNCTION fl_len (@s VARCHAR(20)) RETURNS INT AS
BEGIN
  RETURN LEN(@s)
END
GO
