-- note: SET ROWCOUNT 1 limits the DELETE after it to one row (without it every row goes); SET ROWCOUNT 0 lifts it for the next DELETE
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS rc_q;
-- fixture: CREATE TABLE rc_q (id INT PRIMARY KEY, grp INT);
-- fixture: INSERT INTO rc_q VALUES (1, 1), (2, 1), (3, 1), (4, 2), (5, 2);
-- call: CALL rc_delete_one();
-- call: SELECT grp, count(*) FROM rc_q GROUP BY grp ORDER BY grp;
-- result: 1|2
CREATE PROCEDURE rc_delete_one AS
BEGIN
  SET NOCOUNT ON
  SET ROWCOUNT 1
  DELETE FROM rc_q WHERE grp = 1
  SET ROWCOUNT 0
  DELETE FROM rc_q WHERE grp = 2
END
