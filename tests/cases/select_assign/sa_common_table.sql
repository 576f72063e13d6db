-- note: a common table before SELECT @v = (sub-query), for one variable, for two and for +=: the query keeps its WITH and stores its row with INTO.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS sa_ct_items;
-- fixture: CREATE TABLE sa_ct_items (id INT, parent INT, qty INT);
-- fixture: INSERT INTO sa_ct_items VALUES (1, NULL, 1), (2, 1, 3), (3, 1, 2), (4, 2, 5), (5, 3, 1);
-- call: CALL sa_common_table(1, NULL, NULL, NULL);
-- result: 4|2|7
CREATE PROCEDURE sa_common_table @root INT, @below INT OUTPUT, @direct INT OUTPUT, @total INT OUTPUT AS
BEGIN
  WITH tree AS (
    SELECT id, qty FROM sa_ct_items WHERE parent = @root
    UNION ALL
    SELECT i.id, i.qty FROM sa_ct_items i JOIN tree t ON i.parent = t.id
  )
  SELECT @below = (SELECT COUNT(*) FROM tree);

  ;WITH direct AS (SELECT id, qty FROM sa_ct_items WHERE parent = @root)
  SELECT @direct = (SELECT COUNT(*) FROM direct), @total = (SELECT SUM(qty) FROM direct)

  ;WITH deeper AS (SELECT qty FROM sa_ct_items WHERE parent IN (SELECT id FROM sa_ct_items WHERE parent = @root))
  SELECT @total += (SELECT SUM(qty) FROM deeper) - 4
END
GO
