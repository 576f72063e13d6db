-- note: OBJECT_ID, OBJECT_NAME, COL_NAME, COL_LENGTH and INDEX_COL stay and read the catalogue; index 1 is the primary key, a missing object is NULL
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fs_cat;
-- fixture: CREATE TABLE fs_cat (id INT PRIMARY KEY, name VARCHAR(30), qty SMALLINT);
-- call: SELECT fs_catalogue('fs_cat');
-- call: SELECT fs_catalogue('fs_missing') IS NULL;
-- result: fs_cat name 30 2 id
-- result: t
CREATE FUNCTION fs_catalogue (@table VARCHAR(128)) RETURNS VARCHAR(200) AS
BEGIN
  DECLARE @id INT
  SET @id = OBJECT_ID(@table)
  RETURN OBJECT_NAME(@id) + ' ' + COL_NAME(@id, 2) + ' ' + CAST(COL_LENGTH(@table, 'name') AS VARCHAR(10))
    + ' ' + CAST(COL_LENGTH(@table, 'qty') AS VARCHAR(10)) + ' ' + INDEX_COL(@table, 1, 1)
END
GO
