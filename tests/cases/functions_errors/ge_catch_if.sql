-- note: @@ERROR tested by an IF that opens a CATCH part; inside the IF's branch it is 0 again.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS ge_if_keys;
-- fixture: CREATE TABLE ge_if_keys (id INT PRIMARY KEY);
-- fixture: INSERT INTO ge_if_keys VALUES (1);
-- call: CALL ge_catch_if(1, NULL);
-- call: CALL ge_catch_if(2, NULL);
-- result: duplicate 0
-- result: none
CREATE PROCEDURE ge_catch_if @id INT, @what VARCHAR(20) OUTPUT AS
BEGIN
  SET @what = 'none'
  BEGIN TRY
    INSERT INTO ge_if_keys VALUES (@id)
  END TRY
  BEGIN CATCH
    IF @@ERROR = 2627
      SET @what = 'duplicate ' + CAST(@@ERROR AS VARCHAR(10))
    ELSE
      SET @what = 'other'
  END CATCH
END
