-- note: a procedure that calls the session's temporary procedure twice, itself called twice.
-- needs: ad_temp_procedure
-- call: SET client_min_messages = warning;
-- call: CALL ad_temp_caller(0);
-- call: CALL ad_temp_caller(0);
-- result: 3
-- result: 3
CREATE PROCEDURE ad_temp_caller @n INT OUTPUT AS
BEGIN
  SET @n = 1
  EXEC #ad_bump @n OUTPUT
  EXEC #AD_BUMP @n = @n OUTPUT
  DROP PROCEDURE IF EXISTS ad_no_such_procedure
END
