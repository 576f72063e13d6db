-- note: a BIT column of a table the script does not create is a boolean compared with 0 and 1; the support file's operators give T-SQL's counts (1 row not chilled, 2 chilled of 3; NULL is neither).
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS bit_ot_stock;
-- fixture: CREATE TABLE bit_ot_stock (id INT, is_chiller BOOLEAN); INSERT INTO bit_ot_stock VALUES (1, true), (2, false), (3, true), (4, NULL);
-- call: CALL bit_outside_table(NULL, NULL);
-- result: 1|2
CREATE PROCEDURE bit_outside_table @plain INT OUTPUT, @chilled INT OUTPUT AS
BEGIN
  SELECT @plain = COUNT(*) FROM bit_ot_stock si WHERE si.is_chiller = 0
  SELECT @chilled = (SELECT SUM(CASE WHEN s2.is_chiller <> 0 THEN 1 ELSE 0 END) FROM bit_ot_stock s2)
END
