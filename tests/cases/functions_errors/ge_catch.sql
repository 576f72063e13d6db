-- note: @@ERROR in a CATCH part's first statement is the caught error's number (2627 for a unique key); the statement after it has reset it to 0.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS ge_keys;
-- fixture: CREATE TABLE ge_keys (id INT PRIMARY KEY);
-- fixture: INSERT INTO ge_keys VALUES (1);
-- call: CALL ge_catch(1, NULL, NULL);
-- call: CALL ge_catch(2, NULL, NULL);
-- call: CALL ge_catch(2, NULL, NULL);
-- result: 2627|0
-- result: 0|0
-- result: 2627|0
CREATE PROCEDURE ge_catch @id INT, @e INT OUTPUT, @later INT OUTPUT AS
BEGIN
  BEGIN TRY
    INSERT INTO ge_keys VALUES (@id)
  END TRY
  BEGIN CATCH
    SELECT @e = @@ERROR
    SET @later = @@ERROR
  END CATCH
  SET @e = ISNULL(@e, @@ERROR)
  SET @later = ISNULL(@later, 0)
END
