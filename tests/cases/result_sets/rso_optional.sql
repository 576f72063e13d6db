-- note: a result set under an IF that did not run sends nothing: the count that follows is the first result set, in the first cursor the caller named, and the second cursor comes back NULL
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS rso_notices;
-- fixture: CREATE TABLE rso_notices (id INT PRIMARY KEY, msg VARCHAR(20));
-- fixture: INSERT INTO rso_notices VALUES (1, 'maintenance'), (2, 'new menu');
-- call: BEGIN;
-- call: CALL rso_home(FALSE, 'notices', 'counts');
-- call: FETCH ALL FROM notices;
-- call: CALL rso_home(TRUE, 'notices2', 'counts2');
-- call: FETCH ALL FROM notices2;
-- call: FETCH ALL FROM counts2;
-- call: CALL rso_home(TRUE);
-- call: FETCH ALL FROM "<unnamed portal 2>";
-- call: COMMIT;
-- result: notices|
-- result: 2
-- result: notices2|counts2
-- result: maintenance
-- result: new menu
-- result: 2
-- result: <unnamed portal 1>|<unnamed portal 2>
-- result: 2
CREATE PROCEDURE rso_home @WithNotices BIT AS
BEGIN
  SET NOCOUNT ON
  IF @WithNotices = 1
    SELECT msg FROM dbo.rso_notices ORDER BY id
  SELECT COUNT(*) AS n FROM dbo.rso_notices
END
