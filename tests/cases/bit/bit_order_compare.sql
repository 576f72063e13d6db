-- note: a BIT column ordered beside an integer (<=, <, >, >=), the integer an expression or on the left, of a table the script does not create, as T-SQL compares them: FALSE is 0, TRUE is 1
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS boc_users CASCADE;
-- fixture: CREATE TABLE boc_users (userid INT, isdeleted BOOLEAN);
-- fixture: INSERT INTO boc_users VALUES (1, FALSE), (2, TRUE), (3, FALSE);
-- call: BEGIN;
-- call: CALL boc_list(0, NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: CALL boc_list(1, NULL);
-- call: FETCH ALL FROM "<unnamed portal 2>";
-- call: COMMIT;
-- result: 1|<unnamed portal 1>
-- result: 1
-- result: 3
-- result: 1|<unnamed portal 2>
-- result: 1
-- result: 2
-- result: 3
CREATE PROCEDURE boc_list @IncludeDeleted INT, @deleted INT OUTPUT AS
BEGIN
  SELECT @deleted = COUNT(*) FROM boc_users UP WHERE 0 < UP.IsDeleted AND UP.IsDeleted >= @IncludeDeleted
  SELECT UP.UserID FROM boc_users UP
  WHERE UP.IsDeleted <= CASE @IncludeDeleted WHEN 0 THEN 0 ELSE 1 END ORDER BY UP.UserID
END
GO
