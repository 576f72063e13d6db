-- note: BIT parameters and variables meet 0, 1 and bit strings in every form
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS bit_t;
-- fixture: CREATE TABLE bit_t (id INT, active BOOLEAN);
-- fixture: INSERT INTO bit_t VALUES (1, TRUE), (2, FALSE), (3, TRUE);
-- call: CALL bit_proc(vcount => NULL);
-- call: CALL bit_proc(FALSE, TRUE, NULL);
-- result: 1102
-- result: 11001
CREATE PROCEDURE bit_proc
  @only_active BIT = 1,
  @strict BIT = 'false',
  @count INT OUTPUT
AS
BEGIN
  DECLARE @seen BIT = 0
  DECLARE @flag BIT
  SET @flag = 1
  SELECT @seen = 1 FROM bit_t WHERE active = @only_active
  IF @seen = 1 AND @flag <> 0
    SET @count = (SELECT COUNT(*) FROM bit_t WHERE active = @only_active)
  IF 0 = @strict
    SET @count = @count + 100
  IF @strict != 1
    SELECT @flag = 0
  WHILE @flag = 1
    SET @flag = '0'
  SET @count = @count + CASE WHEN @flag = 0 THEN 1000 ELSE 0 END
  SET @count = @count + CASE @strict WHEN 1 THEN 10000 ELSE 0 END
END
