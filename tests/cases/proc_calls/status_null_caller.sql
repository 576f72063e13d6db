-- note: EXEC @rc = p of a procedure that returns a NULL status gets 0, so the success branch runs
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS pc_null_log;
-- fixture: CREATE TABLE pc_null_log (id SERIAL PRIMARY KEY, msg VARCHAR(20));
-- needs: status_null
-- call: CALL pc_status_null_caller();
-- call: SELECT string_agg(msg, ',' ORDER BY id) FROM pc_null_log;
-- result: ok,status 7
CREATE PROCEDURE pc_status_null_caller AS
BEGIN
  DECLARE @rc INT
  EXEC @rc = pc_status_null NULL
  IF @rc = 0 INSERT INTO pc_null_log (msg) VALUES ('ok')
  ELSE INSERT INTO pc_null_log (msg) VALUES ('failed')
  EXEC @rc = pc_status_null 7
  INSERT INTO pc_null_log (msg) VALUES ('status ' + CAST(@rc AS VARCHAR(10)))
END
