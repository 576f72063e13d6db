-- note: WITH (also ;WITH) goes to the query translator, before UPDATE and DELETE too; empty statements go; a statement no translator takes passes through whole.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS se_items;
-- fixture: CREATE TABLE se_items (id INT, qty INT);
-- fixture: INSERT INTO se_items VALUES (1, 5), (2, 7), (3, 0);
-- call: SET client_min_messages = warning;
-- call: CALL se_with_statements(1);
-- call: SELECT string_agg(id || '=' || qty, ',' ORDER BY id) FROM se_items;
-- result: 1=50,2=70
CREATE PROCEDURE se_with_statements @scale INT AS
BEGIN;
  SET NOCOUNT ON;
  ;WITH big AS (SELECT id FROM se_items WHERE qty > 4)
  UPDATE se_items SET qty = qty * 10 * @scale WHERE id IN (SELECT id FROM big);;
  IF @scale = 1
  BEGIN
    ;WITH zero (id) AS (SELECT id FROM se_items WHERE qty = 0)
    DELETE FROM se_items WHERE id IN (SELECT id FROM zero)
  END
  DROP TABLE IF EXISTS se_scratch
  IF @scale > 5 DROP TABLE se_items
END;
GO
