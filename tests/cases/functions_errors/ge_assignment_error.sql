-- note: A SELECT or SET assignment followed by a read of @@ERROR goes on after its error, as a data change does: a division by zero gives 8134, the variable keeps its value (-1, then 3), @@ROWCOUNT read with it is 0, and the statements after it run; without an error @@ERROR is 0 and @@ROWCOUNT counts the rows the SELECT assigned from (2).
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS ge_ae_sums;
-- fixture: CREATE TABLE ge_ae_sums (grp INT, total INT, cnt INT);
-- fixture: INSERT INTO ge_ae_sums VALUES (1, 10, 0), (2, 9, 3), (2, 6, 2);
-- call: CALL ge_assignment_error(1, NULL, NULL, NULL, NULL);
-- call: CALL ge_assignment_error(2, NULL, NULL, NULL, NULL);
-- result: -101|8134|0|0
-- result: 3|0|2|8134
CREATE PROCEDURE dbo.ge_assignment_error @grp INT, @avg INT OUTPUT, @err INT OUTPUT, @rows INT OUTPUT, @err2 INT OUTPUT
AS
BEGIN
  SET @avg = -1
  SELECT @avg = total / cnt FROM ge_ae_sums WHERE grp = @grp
  SELECT @err = @@ERROR, @rows = @@ROWCOUNT
  SET @avg = @avg + 100 / (@grp - 2)
  SET @err2 = @@ERROR
END
