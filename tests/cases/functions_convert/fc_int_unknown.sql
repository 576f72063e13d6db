-- note: CAST to INT of columns whose type the script does not tell: 2.5 and -1.5 truncate to 2 and -1 (PostgreSQL alone rounds to 3 and -2), a BIT column gives 1, a text '7' gives 7.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fc_iu_items;
-- fixture: CREATE TABLE fc_iu_items (id INT, amount DECIMAL(5, 1), flag BOOLEAN, code VARCHAR(5)); INSERT INTO fc_iu_items VALUES (1, 2.5, true, '7'), (2, -1.5, false, '8');
-- call: CALL fc_int_unknown(NULL);
-- result: 2,-1,1,15
CREATE PROCEDURE fc_int_unknown @out VARCHAR(40) OUTPUT AS
BEGIN
  SELECT @out = CAST((SELECT CAST(amount AS INT) FROM fc_iu_items WHERE id = 1) AS VARCHAR(5)) + ','
    + CAST((SELECT CAST(amount AS INT) FROM fc_iu_items WHERE id = 2) AS VARCHAR(5)) + ','
    + CAST((SELECT SUM(CAST(flag AS INT)) FROM fc_iu_items) AS VARCHAR(5)) + ','
    + CAST((SELECT SUM(CONVERT(INT, code)) FROM fc_iu_items) AS VARCHAR(5))
END
