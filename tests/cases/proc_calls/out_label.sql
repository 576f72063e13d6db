-- note: OUTPUT arguments of another type, values and variables without OUTPUT go through variables of the parameter's type
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS pc_log;
-- fixture: CREATE TABLE pc_log (id SERIAL PRIMARY KEY, msg VARCHAR(20));
-- fixture: DROP TABLE IF EXISTS pc_items;
-- fixture: CREATE TABLE pc_items (id INT PRIMARY KEY, name VARCHAR(20));
-- fixture: INSERT INTO pc_items VALUES (1, 'one'), (2, 'two'), (3, 'three');
-- needs: out_code
-- call: CALL pc_label(2);
-- call: SELECT string_agg(msg, ',' ORDER BY id) FROM pc_log;
-- result: two,keep,7
CREATE PROCEDURE pc_label @id INT AS
BEGIN
  DECLARE @c CHAR(16), @v VARCHAR(16), @k BIGINT
  SET @v = 'keep'
  SET @k = 7
  EXEC pc_code @id, @c OUTPUT
  EXEC pc_code 1, 'literal'
  EXEC pc_code 1, @v
  EXEC pc_code @n = @k OUTPUT, @id = 3, @code = @v
  INSERT INTO pc_log (msg) VALUES (@c)
  INSERT INTO pc_log (msg) VALUES (@v)
  INSERT INTO pc_log (msg) VALUES (CAST(@k AS VARCHAR(20)))
END
