-- note: LEN of a number counts the characters of its text: LEN(MAX(id)) of 1000 is 4, LEN(@i + 1) of 99 is 3, LEN(COUNT(*)) of 12 rows is 2, MAX(LEN(id)) is 4, LEN(SUM(qty)) of DECIMAL -20.0 is 5
-- call: SET client_min_messages = warning;
-- call: CALL fl_len_numbers(99, NULL);
-- result: 4;3;2;4;5
CREATE PROCEDURE fl_len_numbers @i INT, @r VARCHAR(50) OUTPUT AS
BEGIN
  CREATE TABLE #cat (id INT, qty DECIMAL(5, 1))
  INSERT INTO #cat (id, qty) VALUES (1, 1.0), (2, 2.0), (3, 3.0), (4, 4.0), (5, 5.0), (6, 6.0), (7, 7.0), (8, 8.0), (9, 9.0),
    (10, 10.0), (11, -30.0), (1000, -36.0)
  DECLARE @max INT, @count INT, @longest INT, @sum INT
  SELECT @max = LEN(MAX(id)) FROM #cat
  SELECT @count = LEN(COUNT(*)) FROM #cat
  SELECT @longest = MAX(LEN(id)) FROM #cat
  SELECT @sum = LEN(SUM(qty)) FROM #cat WHERE id IN (10, 11)
  SET @r = CAST(@max AS VARCHAR(5)) + ';' + CAST(LEN(@i + 1) AS VARCHAR(5)) + ';' + CAST(@count AS VARCHAR(5)) + ';'
    + CAST(@longest AS VARCHAR(5)) + ';' + CAST(@sum AS VARCHAR(5))
END
