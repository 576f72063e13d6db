-- note: a function that fills a temporary table created by SELECT ... INTO and counts its rows, called twice.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tt_src;
-- fixture: CREATE TABLE tt_src (id INT, name VARCHAR(20));
-- fixture: INSERT INTO tt_src VALUES (1, 'a'), (2, 'b'), (3, 'c');
-- call: SET client_min_messages = warning;
-- call: SELECT tt_function(), tt_function();
-- result: 4|4
CREATE FUNCTION tt_function() RETURNS INT AS
BEGIN
  DECLARE @n INT
  WITH s AS (SELECT id FROM tt_src) SELECT id INTO #Ids FROM s
  INSERT INTO #ids (id) VALUES (4)
  SELECT @n = COUNT(*) FROM #IDS
  RETURN @n
END
