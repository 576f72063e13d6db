-- note: COALESCE and NULLIF pass through; ISNULL over table data
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS nf_items;
-- fixture: CREATE TABLE nf_items (id INT, name VARCHAR(20), qty INT, cap INT, per_cap INT);
-- fixture: INSERT INTO nf_items VALUES (1, NULL, NULL, 0), (2, 'b', 6, 3), (3, NULL, 4, NULL);
-- call: CALL nf_coalesce();
-- call: SELECT string_agg(name || ':' || qty || ':' || per_cap, ',' ORDER BY id) FROM nf_items;
-- result: unknown:0:-1,b:6:2,unknown:4:-1
CREATE PROCEDURE nf_coalesce AS
BEGIN
  UPDATE nf_items SET name = ISNULL(name, 'unknown'), qty = COALESCE(qty, 0)
  UPDATE nf_items SET per_cap = COALESCE(qty / NULLIF(cap, 0), -1)
END
GO
