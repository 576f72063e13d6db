-- note: DATALENGTH becomes OCTET_LENGTH, which counts trailing blanks as DATALENGTH does
-- call: SELECT fl_datalength('ab  '), fl_datalength('ab'), fl_datalength(''), fl_datalength(NULL) IS NULL;
-- result: 2|0|-1|t
CREATE FUNCTION fl_datalength (@s VARCHAR(20)) RETURNS INT AS
BEGIN
  IF DATALENGTH(@s) = 0 RETURN -1
  RETURN DATALENGTH(@s) - LEN(@s)
END
GO
