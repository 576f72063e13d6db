-- note: ERROR_NUMBER() in a CATCH part gives SQL Server's number for the error PostgreSQL raised: a unique key (2627), a NULL in a NOT NULL column (515), a foreign key (547), a value too long (8152).
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tc_num_child, tc_num_parent, tc_num_log;
-- fixture: CREATE TABLE tc_num_parent (id INT PRIMARY KEY, name VARCHAR(3) NOT NULL);
-- fixture: CREATE TABLE tc_num_child (id INT REFERENCES tc_num_parent (id));
-- fixture: CREATE TABLE tc_num_log (id SERIAL, num INT);
-- fixture: INSERT INTO tc_num_parent VALUES (1, 'a');
-- call: CALL tc_error_numbers(1);
-- call: CALL tc_error_numbers(2);
-- call: CALL tc_error_numbers(3);
-- call: CALL tc_error_numbers(4);
-- call: SELECT string_agg(num::TEXT, ' ' ORDER BY id) FROM tc_num_log;
-- result: 2627 515 547 8152
CREATE PROCEDURE tc_error_numbers @kind INT AS
BEGIN
  BEGIN TRY
    IF @kind = 1 INSERT INTO tc_num_parent VALUES (1, 'b')
    IF @kind = 2 INSERT INTO tc_num_parent VALUES (2, NULL)
    IF @kind = 3 INSERT INTO tc_num_child VALUES (9)
    IF @kind = 4 INSERT INTO tc_num_parent VALUES (3, 'long')
  END TRY
  BEGIN CATCH
    INSERT INTO tc_num_log (num) VALUES (ERROR_NUMBER())
  END CATCH
END
