-- note: a key with its own column list after a column, an index written on a column, an identity from 0 and a unique key; a repeated pair is rejected by the key.
-- call: SET client_min_messages = warning;
-- call: CALL cons_column_keys(0);
-- call: CALL cons_column_keys(0);
-- result: 3
-- result: 3
CREATE PROCEDURE cons_column_keys @n INT OUTPUT AS
BEGIN
  CREATE TABLE #Edges (
    FromNode INT,
    ToNode INT PRIMARY KEY (FromNode, ToNode),
    Label VARCHAR(10) INDEX IX_Label NONCLUSTERED,
    Seq INT IDENTITY (0, 1) NOT NULL UNIQUE
  )
  INSERT INTO #Edges (FromNode, ToNode, Label) VALUES (1, 2, 'a'), (2, 3, 'b')
  BEGIN TRY
    INSERT INTO #Edges (FromNode, ToNode, Label) VALUES (1, 2, 'c')
  END TRY
  BEGIN CATCH
    SET @n = 1
  END CATCH
  SELECT @n = @n + SUM(Seq) + COUNT(*) - 1 FROM #Edges
END
