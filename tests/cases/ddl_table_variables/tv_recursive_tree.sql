-- note: a procedure that calls itself over a tree keeps a table variable per call: each level's list of children outlives the calls below it, so every page under the moved one gets its level and path.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tv_tabs;
-- fixture: CREATE TABLE tv_tabs (tabid INT PRIMARY KEY, parentid INT, level INT, path VARCHAR(100));
-- fixture: INSERT INTO tv_tabs VALUES (1, NULL, 0, '/1'), (2, NULL, 0, '/2'), (3, 2, 1, '/2/3'), (4, 2, 1, '/2/4'), (5, 3, 2, '/2/3/5'), (6, 5, 3, '/2/3/5/6'), (7, 4, 2, '/2/4/7');
-- call: SET client_min_messages = warning;
-- call: UPDATE tv_tabs SET parentid = 1 WHERE tabid = 2;
-- call: CALL tv_build_level_and_path(1);
-- call: SELECT tabid, level, path FROM tv_tabs ORDER BY tabid;
-- call: SELECT count(*) FROM pg_class WHERE relnamespace = pg_my_temp_schema() AND (relname LIKE 'tv_build_level_and_path@%' OR relname LIKE 'pellador$%');
-- result: 1|0|/1
-- result: 2|1|/1/2
-- result: 3|2|/1/2/3
-- result: 4|2|/1/2/4
-- result: 5|3|/1/2/3/5
-- result: 6|4|/1/2/3/5/6
-- result: 7|3|/1/2/4/7
-- result: 0
CREATE PROCEDURE dbo.tv_build_level_and_path @TabId INT AS
BEGIN
  DECLARE @ChildID INT
  DECLARE @ChildTabs TABLE (TabID INT PRIMARY KEY)
  INSERT INTO @ChildTabs SELECT TabID FROM dbo.tv_tabs WHERE ParentId = @TabId
  WHILE EXISTS (SELECT TOP 1 TabID FROM @ChildTabs)
  BEGIN
    SET @ChildID = (SELECT TOP 1 TabID FROM @ChildTabs ORDER BY TabID)
    UPDATE c SET Level = p.Level + 1, Path = p.Path + '/' + CAST(c.TabID AS VARCHAR(10))
      FROM dbo.tv_tabs c JOIN dbo.tv_tabs p ON p.TabID = c.ParentId
      WHERE c.TabID = @ChildID
    EXEC dbo.tv_build_level_and_path @ChildID
    DELETE FROM @ChildTabs WHERE TabID = @ChildID
  END
END
GO
