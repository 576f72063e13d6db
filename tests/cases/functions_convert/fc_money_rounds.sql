-- note: MONEY and SMALLMONEY round to an integer type (0.75 gives 1, 19.95 gives 20, 2.5 gives 3, -0.75 gives -1) in CAST, CONVERT, an assignment and a SELECT assignment of a MONEY column; a DECIMAL 0.75 still truncates to 0
-- call: SET client_min_messages = warning;
-- call: CALL fc_money_rounds(0.75, 19.95, NULL);
-- result: 1;20;3;-1;1;20;0
CREATE PROCEDURE fc_money_rounds @fee MONEY, @price SMALLMONEY, @r VARCHAR(100) OUTPUT AS
BEGIN
  CREATE TABLE #roles (id INT, fee MONEY)
  INSERT INTO #roles (id, fee) VALUES (1, 19.95)
  DECLARE @m MONEY = 2.5, @neg MONEY = -0.75, @d DECIMAL(5, 2) = 0.75, @i INT, @c INT
  SET @i = @fee
  SELECT @c = CONVERT(INT, fee) FROM #roles WHERE id = 1
  SET @r = CAST(CONVERT(INT, @fee) AS VARCHAR(5)) + ';' + CAST(CAST(@price AS SMALLINT) AS VARCHAR(5)) + ';'
    + CAST(CAST(@m AS BIGINT) AS VARCHAR(5)) + ';' + CAST(CONVERT(INT, @neg) AS VARCHAR(5)) + ';'
    + CAST(@i AS VARCHAR(5)) + ';' + CAST(@c AS VARCHAR(5)) + ';' + CAST(CAST(@d AS INT) AS VARCHAR(5))
END
