CREATE TABLE da_outbox (id INT, NextAttemptAt TIMESTAMP(6) WITH TIME ZONE, ProcessedAt TIMESTAMP(6) WITH TIME ZONE NULL, CreatedAt TIMESTAMP(6) WITH TIME ZONE);
CREATE OR REPLACE PROCEDURE da_utc_offset ( INOUT vdue INT DEFAULT NULL) AS $$
  DECLARE v_now TIMESTAMP(6) WITH TIME ZONE = clock_timestamp();
  clock_now TIMESTAMPTZ;
BEGIN
  clock_now := clock_timestamp();
  INSERT INTO da_outbox (id, NextAttemptAt, CreatedAt) VALUES (1, (clock_now + INTERVAL '-10 minute'), clock_now);
  clock_now := clock_timestamp();
  INSERT INTO da_outbox (id, NextAttemptAt, CreatedAt) VALUES (2, (v_now + INTERVAL '30 minute'), clock_now);
  clock_now := clock_timestamp();
  UPDATE da_outbox SET ProcessedAt = clock_now WHERE NextAttemptAt <= clock_now;
  clock_now := clock_timestamp();
  SELECT COUNT(*) INTO vdue FROM da_outbox WHERE clock_now > NextAttemptAt;
END;
$$ LANGUAGE plpgsql;
