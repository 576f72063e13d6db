-- note: a queue's forms: common tables before UPDATE o ... OUTPUT ... FROM o JOIN cte and before UPDATE cte ... OUTPUT, both without INTO, return the rows they took as result sets; a BIT column set through the UPDATE's alias takes TRUE.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS out_cur_outbox CASCADE;
-- call: SET client_min_messages = warning;
-- call: INSERT INTO out_cur_outbox VALUES (4, 0, FALSE), (1, 0, FALSE), (2, 1, FALSE), (3, 0, FALSE), (5, 0, FALSE);
-- call: BEGIN;
-- call: CALL out_cte_update_rows(2, NULL, NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: FETCH ALL FROM "<unnamed portal 2>";
-- call: COMMIT;
-- call: SELECT string_agg(id || ':' || status || ':' || done, ',' ORDER BY id) FROM out_cur_outbox;
-- result: <unnamed portal 1>|<unnamed portal 2>
-- result: 1
-- result: 3
-- result: 4
-- result: 1:1:true,2:1:false,3:1:true,4:2:false,5:0:false
CREATE TABLE out_cur_outbox (id INT, status INT, done BIT)
GO
CREATE PROCEDURE out_cte_update_rows @Batch INT AS
BEGIN
  SET NOCOUNT ON;
  WITH cte AS (SELECT TOP (@Batch) id FROM dbo.out_cur_outbox WHERE status = 0 ORDER BY id)
  UPDATE o SET status = 1 OUTPUT inserted.id FROM dbo.out_cur_outbox o JOIN cte ON cte.id = o.id;
  ;WITH next AS (SELECT TOP (1) id, status FROM dbo.out_cur_outbox WHERE status = 0 ORDER BY id)
  UPDATE next SET status = 2 OUTPUT inserted.id;
  UPDATE o SET done = 1 FROM dbo.out_cur_outbox o WHERE o.status = 1 AND o.id <> 2;
END
GO
