-- note: SET TRANSACTION ISOLATION LEVEL SERIALIZABLE in a procedure: its reads hold the key of their condition (and FOR SHARE the rows), so that a second buyer of the same event waits for the first one and, once it commits, sees its sale and sells no seat past the capacity of 3 (0, nothing sold); reads at the caller's level would let the second buyer count the seats as they were and sell 4 of 3. Another event's buyer does not wait
-- fixture: SET client_min_messages = warning;
-- fixture: CREATE EXTENSION IF NOT EXISTS dblink;
-- fixture: DROP TABLE IF EXISTS lk_ss_events, lk_ss_sales;
-- fixture: CREATE TABLE lk_ss_events (event_id INT PRIMARY KEY, capacity INT);
-- fixture: CREATE TABLE lk_ss_sales (event_id INT, seats INT, buyer INT);
-- fixture: INSERT INTO lk_ss_events VALUES (1, 3), (2, 3);
-- call: SET client_min_messages = warning;
-- call: BEGIN;
-- call: CALL lk_serializable_seats(1, 2, 10, 'a_sale');
-- call: FETCH ALL FROM a_sale;
-- call: SELECT dblink_connect('lk_ss', 'host=' || current_setting('unix_socket_directories') || ' port=' || current_setting('port') || ' dbname=' || current_database() || ' user=' || current_user);
-- call: SELECT dblink_exec('lk_ss', 'SET lock_timeout = ''5s''');
-- call: SELECT dblink_exec('lk_ss', 'BEGIN');
-- call: SELECT * FROM dblink('lk_ss', 'CALL lk_serializable_seats(2, 1, 30, ''c_sale'')') AS r(cur TEXT);
-- call: SELECT * FROM dblink('lk_ss', 'FETCH ALL FROM c_sale') AS r(sold INT);
-- call: SELECT dblink_exec('lk_ss', 'COMMIT');
-- call: SELECT dblink_exec('lk_ss', 'BEGIN');
-- call: SELECT dblink_send_query('lk_ss', 'CALL lk_serializable_seats(1, 2, 20, ''b_sale'')');
-- call: DO $$ BEGIN FOR i IN 1..3000 LOOP EXIT WHEN EXISTS (SELECT 1 FROM pg_stat_activity WHERE datname = current_database() AND wait_event_type = 'Lock'); PERFORM pg_sleep(0.01); END LOOP; END $$;
-- call: COMMIT;
-- call: SELECT * FROM dblink_get_result('lk_ss') AS r(cur TEXT);
-- call: SELECT * FROM dblink_get_result('lk_ss') AS r(cur TEXT);
-- call: SELECT * FROM dblink('lk_ss', 'FETCH ALL FROM b_sale') AS r(sold INT);
-- call: SELECT dblink_exec('lk_ss', 'COMMIT');
-- call: SELECT dblink_disconnect('lk_ss');
-- call: SELECT string_agg(event_id || ':' || seats || ':' || buyer, ',' ORDER BY buyer) FROM lk_ss_sales;
-- result: a_sale
-- result: 1
-- result: OK
-- result: SET
-- result: BEGIN
-- result: c_sale
-- result: 1
-- result: COMMIT
-- result: BEGIN
-- result: 1
-- result: b_sale
-- result: 0
-- result: COMMIT
-- result: OK
-- result: 1:2:10,2:1:30
CREATE PROCEDURE lk_serializable_seats @event_id INT, @seats INT, @buyer INT AS
BEGIN
  SET NOCOUNT ON
  SET TRANSACTION ISOLATION LEVEL SERIALIZABLE
  DECLARE @capacity INT, @sold INT
  SELECT @capacity = capacity FROM dbo.lk_ss_events WHERE event_id = @event_id
  SELECT @sold = ISNULL(SUM(seats), 0) FROM dbo.lk_ss_sales WHERE event_id = @event_id
  IF @sold + @seats <= @capacity
  BEGIN
    INSERT INTO dbo.lk_ss_sales (event_id, seats, buyer) VALUES (@event_id, @seats, @buyer)
    SELECT 1 AS sold
  END
  ELSE
    SELECT 0 AS sold
END
