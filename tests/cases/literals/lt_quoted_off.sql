-- note: after SET QUOTED_IDENTIFIER OFF in a batch of its own, "..." is a string.
-- call: SELECT lt_quoted_off('admin'), lt_quoted_off('guest');
-- result: it's "root"|other
SET QUOTED_IDENTIFIER OFF
GO
CREATE FUNCTION dbo.lt_quoted_off (@n VARCHAR(20)) RETURNS VARCHAR(40) AS
BEGIN
  IF @n = "admin" RETURN "it's ""root"""
  RETURN 'other'
END
