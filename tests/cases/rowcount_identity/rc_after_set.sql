-- note: @@ROWCOUNT right after a SET of a variable is 1 (the UPDATE before changed 3 rows); read with @@ERROR in one SELECT it is still the UPDATE's 3; an IF on it after a SET takes its branch
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS rc_set_t;
-- fixture: CREATE TABLE rc_set_t (n INT);
-- fixture: INSERT INTO rc_set_t VALUES (1), (2), (3);
-- call: CALL rc_after_set(NULL, NULL, NULL, NULL);
-- result: 1|3|1|0
CREATE PROCEDURE rc_after_set @after_set INT OUTPUT, @with_error INT OUTPUT, @branch INT OUTPUT, @err INT OUTPUT AS
BEGIN
  UPDATE rc_set_t SET n = n + 1
  SET @err = @@ERROR
  SET @after_set = @@ROWCOUNT
  UPDATE rc_set_t SET n = n + 1
  SELECT @err = @@ERROR, @with_error = @@ROWCOUNT
  UPDATE rc_set_t SET n = n + 1
  SET @branch = 0
  IF @@ROWCOUNT = 1 SET @branch = 1
END
