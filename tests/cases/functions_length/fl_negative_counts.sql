-- note: REPLICATE and SPACE give NULL for a negative count, '' for 0
-- call: SELECT fl_negative_counts(-1), fl_negative_counts(0), fl_negative_counts(2);
-- result: 11|0|0
CREATE FUNCTION fl_negative_counts (@n INT) RETURNS INT AS
BEGIN
  RETURN CASE WHEN REPLICATE('ab', @n) IS NULL THEN 1 ELSE 0 END + CASE WHEN SPACE(@n) IS NULL THEN 10 ELSE 0 END
END
GO
