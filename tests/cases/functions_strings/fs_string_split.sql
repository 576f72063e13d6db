-- note: STRING_SPLIT keeps empty pieces and their order; '' is one empty piece, NULL none; the ordinal counts from 1
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fs_split_items;
-- fixture: CREATE TABLE fs_split_items (id INT, tags VARCHAR(50)); INSERT INTO fs_split_items VALUES (1, 'red;;blue'), (2, ''), (3, NULL);
-- call: CALL fs_string_split('4,,5,6', NULL);
-- result: 4|15|4@1 @2 5@3 6@4|1:red 1:blue 1: 2:
CREATE PROCEDURE fs_string_split @list VARCHAR(100), @out VARCHAR(200) OUTPUT AS
BEGIN
  SET NOCOUNT ON
  DECLARE @pieces INT, @total INT, @ordered VARCHAR(100), @tags VARCHAR(100)
  SELECT @pieces = COUNT(*), @total = SUM(CAST(NULLIF(value, '') AS INT)) FROM STRING_SPLIT(@list, ',')
  SELECT @ordered = STRING_AGG(s.value + '@' + CAST(s.ordinal AS VARCHAR(5)), ' ') WITHIN GROUP (ORDER BY s.ordinal)
    FROM STRING_SPLIT(@list, ',', 1) AS s
  SELECT @tags = STRING_AGG(CAST(i.id AS VARCHAR(5)) + ':' + v.value, ' ') WITHIN GROUP (ORDER BY i.id, v.value DESC)
    FROM fs_split_items i CROSS APPLY STRING_SPLIT(i.tags, ';') v
  SET @out = CAST(@pieces AS VARCHAR(5)) + '|' + CAST(@total AS VARCHAR(5)) + '|' + @ordered + '|' + @tags
END
