-- note: a procedure with OUTPUT parameters, called from out_label
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS pc_log;
-- fixture: CREATE TABLE pc_log (id SERIAL PRIMARY KEY, msg VARCHAR(20));
-- fixture: DROP TABLE IF EXISTS pc_items;
-- fixture: CREATE TABLE pc_items (id INT PRIMARY KEY, name VARCHAR(20));
-- fixture: INSERT INTO pc_items VALUES (1, 'one'), (2, 'two'), (3, 'three');
-- call: CALL pc_code(2, NULL);
-- result: two|3
CREATE PROCEDURE pc_code @id INT, @code VARCHAR(16) OUTPUT, @n INT = 3 OUTPUT AS
BEGIN
  SELECT @code = name FROM pc_items WHERE id = @id
END
