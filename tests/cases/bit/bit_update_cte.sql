-- note: UPDATE u SET flag = 1 through a common table over a table with a BIT column, and SET flag = 0 through the UPDATE's alias: the BIT column takes TRUE and FALSE.
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS bit_uc_items CASCADE;
-- call: INSERT INTO bit_uc_items VALUES (1, FALSE), (2, FALSE), (3, TRUE);
-- call: CALL bit_update_cte(1);
-- call: SELECT string_agg(id || ':' || flag, ',' ORDER BY id) FROM bit_uc_items;
-- result: 1:false,2:true,3:true
CREATE TABLE bit_uc_items (id INT, flag BIT)
GO
CREATE PROCEDURE bit_update_cte @min INT AS
BEGIN
  WITH u AS (SELECT * FROM dbo.bit_uc_items WHERE id > @min)
  UPDATE u SET flag = 1;
  UPDATE i SET flag = 0 FROM dbo.bit_uc_items i WHERE i.id = @min
END
GO
