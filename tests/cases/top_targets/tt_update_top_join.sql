-- note: UPDATE TOP (n) ... FROM a join of the table with itself sets n rows a pass: a folder tree's depths, one folder a pass, take five passes for five folders below the root, where a statement that set every row the join gives would take three
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS tt_folders; CREATE TABLE tt_folders (folderid INT, parentid INT, depth INT);
-- fixture: INSERT INTO tt_folders VALUES (1, NULL, NULL), (2, 1, NULL), (3, 1, NULL), (4, 2, NULL), (5, 2, NULL), (6, 4, NULL);
-- call: CALL tt_folder_depths(1, NULL, NULL);
-- call: SELECT sum(depth), count(depth) FROM tt_folders;
-- result: 5|1
-- result: 9|6
CREATE PROCEDURE tt_folder_depths @batch INT, @passes INT OUTPUT, @last INT OUTPUT AS
BEGIN
  SET @passes = 0
  UPDATE dbo.tt_folders SET Depth = 0 WHERE ParentId IS NULL
  WHILE EXISTS (SELECT 1 FROM dbo.tt_folders WHERE Depth IS NULL)
  BEGIN
    UPDATE TOP (@batch) F1 SET Depth = F2.Depth + 1
    FROM dbo.tt_folders AS F1 INNER JOIN dbo.tt_folders AS F2 ON F1.ParentId = F2.FolderId
    WHERE F1.Depth IS NULL AND F2.Depth IS NOT NULL
    SET @last = @@ROWCOUNT
    SET @passes = @passes + 1
  END
END
