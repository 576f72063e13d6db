-- note: one result set on each path, the first whatever path ran: the check's row when the e-mail is taken, else the new row, both in the first cursor
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS rso_users;
-- fixture: CREATE TABLE rso_users (username VARCHAR(50) PRIMARY KEY, empcode INT);
-- call: BEGIN;
-- call: CALL rso_register('ann@example.com', 7, 'first');
-- call: FETCH ALL FROM first;
-- call: CALL rso_register('ann@example.com', 8, 'again');
-- call: FETCH ALL FROM again;
-- call: COMMIT;
-- call: SELECT username, empcode FROM rso_users;
-- result: first
-- result: t|Registration successful|7
-- result: again
-- result: f|Email is already registered
-- result: ann@example.com|7
CREATE PROCEDURE rso_register @Email VARCHAR(50), @EmpCode INT AS
BEGIN
  SET NOCOUNT ON
  IF EXISTS (SELECT 1 FROM dbo.rso_users WHERE username = @Email)
  BEGIN
    SELECT CAST(0 AS BIT) AS Success, 'Email is already registered' AS Message;
    RETURN;
  END
  INSERT INTO dbo.rso_users (username, empcode) VALUES (@Email, @EmpCode);
  SELECT CAST(1 AS BIT) AS Success, 'Registration successful' AS Message, @EmpCode AS EmpCode;
END
