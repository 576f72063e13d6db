-- note: ERROR_NUMBER() and @@ERROR of a duplicate key in a CATCH part are 2627 for a PRIMARY KEY or a UNIQUE constraint and 2601 for a unique index
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tc_dup_t, tc_dup_log;
-- fixture: CREATE TABLE tc_dup_t (id INT PRIMARY KEY, code VARCHAR(5), email VARCHAR(20), CONSTRAINT uq_tc_dup_code UNIQUE (code));
-- fixture: CREATE UNIQUE INDEX ix_tc_dup_email ON tc_dup_t (email);
-- fixture: INSERT INTO tc_dup_t VALUES (1, 'a', 'a@x');
-- fixture: CREATE TABLE tc_dup_log (id SERIAL, num INT, err INT);
-- call: CALL tc_duplicate_numbers(1);
-- call: CALL tc_duplicate_numbers(2);
-- call: CALL tc_duplicate_numbers(3);
-- call: SELECT string_agg(num || ':' || err, ' ' ORDER BY id) FROM tc_dup_log;
-- result: 2627:2627 2627:2627 2601:2601
CREATE PROCEDURE tc_duplicate_numbers @kind INT AS
BEGIN
  DECLARE @err INT
  BEGIN TRY
    IF @kind = 1 INSERT INTO tc_dup_t VALUES (1, 'b', 'b@x')
    IF @kind = 2 INSERT INTO tc_dup_t VALUES (2, 'a', 'c@x')
    IF @kind = 3 INSERT INTO tc_dup_t VALUES (3, 'c', 'a@x')
  END TRY
  BEGIN CATCH
    SET @err = @@ERROR
    INSERT INTO tc_dup_log (num, err) VALUES (ERROR_NUMBER(), @err)
  END CATCH
END
