-- note: A procedure that calls one with a LOCAL cursor it never closes four times in one call.
-- needs: cur_local_first
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS cur_lc_values;
-- fixture: CREATE TABLE cur_lc_values (v INT);
-- fixture: INSERT INTO cur_lc_values VALUES (2), (3), (5);
-- call: CALL cur_local_caller(NULL);
-- result: 3,5,-1,2
CREATE PROCEDURE cur_local_caller @out VARCHAR(40) OUTPUT AS
BEGIN
  DECLARE @a INT, @b INT, @c INT, @d INT
  EXEC cur_local_first 3, @a OUTPUT
  EXEC cur_local_first 4, @b OUTPUT
  EXEC cur_local_first 9, @c OUTPUT
  EXEC cur_local_first 1, @d OUTPUT
  SET @out = CAST(@a AS VARCHAR(10)) + ',' + CAST(@b AS VARCHAR(10)) + ',' + CAST(@c AS VARCHAR(10)) + ',' + CAST(@d AS VARCHAR(10))
END
