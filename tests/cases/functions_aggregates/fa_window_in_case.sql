-- note: a window after a call inside a CASE branch, and COLLATE after a later term of a "+" chain, end neither the item nor the routine
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS fa_w; CREATE TABLE fa_w (g INT, v INT, s VARCHAR(10)); INSERT INTO fa_w VALUES (1, 1, 'a'), (1, 2, 'b'), (2, 3, 'c');
-- call: SELECT fa_window_in_case(1);
-- call: SELECT fa_window_in_case(0);
-- result: 1.3;a/1,b/2,c/1
-- result: 0.0;a/0,b/0,c/0
CREATE FUNCTION fa_window_in_case (@on INT) RETURNS VARCHAR(60) AS
BEGIN
  DECLARE @avg DECIMAL(5, 1), @list VARCHAR(50)
  SELECT @avg = AVG(CAST(r AS DECIMAL(5, 1))), @list = STRING_AGG(t, ',') WITHIN GROUP (ORDER BY t)
  FROM (SELECT r = CASE WHEN @on = 1 THEN ROW_NUMBER() OVER (PARTITION BY g ORDER BY v) ELSE 0 END,
               t = s + '/' + CAST(CASE WHEN @on = 1 THEN ROW_NUMBER() OVER (PARTITION BY g ORDER BY v) ELSE 0 END AS VARCHAR(5)) COLLATE Latin1_General_BIN2
        FROM fa_w) x
  RETURN CAST(@avg AS VARCHAR(10)) + ';' + @list
END
