-- note: RAND without a seed gives a value from 0 up to 1
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fn_rand_t;
-- fixture: CREATE TABLE fn_rand_t (id INT, r FLOAT);
-- fixture: INSERT INTO fn_rand_t VALUES (1, NULL), (2, NULL);
-- call: CALL fn_rand();
-- call: SELECT bool_and(r >= 0 AND r < 1) FROM fn_rand_t;
-- result: t
CREATE PROCEDURE fn_rand AS
BEGIN
  UPDATE fn_rand_t SET r = RAND()
END
GO
