-- note: computed columns of a temporary table become generated columns of the expression's type
-- call: SET client_min_messages = warning;
-- call: CALL tt_computed(3, NULL);
-- result: 7.50|3 pcs|8.50
CREATE PROCEDURE tt_computed @qty INT, @r VARCHAR(40) OUTPUT
AS
BEGIN
  CREATE TABLE #o (price DECIMAL(10,2), qty INT, total AS (price * qty) PERSISTED,
                   label AS CAST(qty AS VARCHAR(10)) + ' pcs', more AS (price * qty + 1))
  INSERT INTO #o (price, qty) VALUES (2.50, @qty)
  SELECT @r = CAST(total AS VARCHAR(10)) + '|' + label + '|' + CAST(more AS VARCHAR(10)) FROM #o
END
GO
