-- note: @@ROWCOUNT right after a result set counts its rows (none, then two), the caller still fetches every row, and the query runs once (the sequence gives 1 and 2, then 3)
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS rs_invoices;
-- fixture: DROP SEQUENCE IF EXISTS rs_rc_seq;
-- fixture: CREATE SEQUENCE rs_rc_seq;
-- fixture: CREATE TABLE rs_invoices (id INT PRIMARY KEY, due DATE);
-- fixture: INSERT INTO rs_invoices VALUES (1, '2024-01-10'), (2, '2024-02-10'), (3, '2024-03-10');
-- call: BEGIN;
-- call: CALL rs_rowcount('2024-01-01', NULL, NULL);
-- call: CALL rs_rowcount('2024-03-01', NULL, NULL);
-- call: FETCH ALL FROM "<unnamed portal 2>";
-- call: COMMIT;
-- call: SELECT nextval('rs_rc_seq');
-- result: <unnamed portal 1>|1
-- result: <unnamed portal 2>|0
-- result: 1|1
-- result: 2|2
-- result: 3
CREATE PROCEDURE rs_rowcount @before DATE AS
BEGIN
  SET NOCOUNT ON
  SELECT id, NEXT VALUE FOR dbo.rs_rc_seq AS n FROM rs_invoices WHERE due < @before
  IF @@ROWCOUNT = 0 RETURN 1
  RETURN 0
END
