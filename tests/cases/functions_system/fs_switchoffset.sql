-- note: SWITCHOFFSET stays; the instant is the same at any offset
-- call: SELECT fs_switchoffset(TIMESTAMPTZ '2024-01-31 23:30:00+00');
-- result: 1
CREATE FUNCTION fs_switchoffset (@t DATETIMEOFFSET) RETURNS INT AS
BEGIN
  IF SWITCHOFFSET(@t, '+05:00') = @t
    RETURN 1
  RETURN 0
END
GO
