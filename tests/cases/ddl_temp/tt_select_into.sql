-- note: SELECT ... INTO #t and the IF OBJECT_ID(...) DROP TABLE #t that guards it, twice in a session.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tt_src;
-- fixture: CREATE TABLE tt_src (id INT, name VARCHAR(20));
-- fixture: INSERT INTO tt_src VALUES (1, 'a'), (2, 'b'), (3, 'c');
-- call: SET client_min_messages = warning;
-- call: CALL tt_select_into(0);
-- call: CALL tt_select_into(0);
-- result: 8
-- result: 8
CREATE PROCEDURE tt_select_into @n INT OUTPUT AS
BEGIN
  IF OBJECT_ID('tempdb..#Picked') IS NOT NULL DROP TABLE #Picked
  SELECT id, name INTO #Picked FROM tt_src WHERE id < 3
  INSERT INTO #picked (id, name) VALUES (10, 'x'), (11, 'y')
  SELECT @n = COUNT(*) FROM #Picked p JOIN tt_src s ON s.id = p.id OR p.id > 9
  DROP TABLE #Picked
END
