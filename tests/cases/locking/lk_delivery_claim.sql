-- note: A row read into a variable and then deleted by that value in the same transaction, as an OLTP benchmark's delivery does: the SELECT locks the row it reads (FOR UPDATE OF), so that a second session waits for the first, then skips the order the first deleted and delivers order 23; without the lock it would read order 22 again and credit its customer twice (5:20, 6:0)
-- fixture: SET client_min_messages = warning;
-- fixture: CREATE EXTENSION IF NOT EXISTS dblink;
-- fixture: DROP TABLE IF EXISTS lk_dv_new_order, lk_dv_orders, lk_dv_customer;
-- fixture: CREATE TABLE lk_dv_new_order (no_o_id INT, no_d_id INT);
-- fixture: CREATE TABLE lk_dv_orders (o_id INT, o_d_id INT, o_c_id INT, o_carrier_id INT);
-- fixture: CREATE TABLE lk_dv_customer (c_id INT, c_d_id INT, c_balance INT);
-- fixture: INSERT INTO lk_dv_new_order VALUES (22, 1), (23, 1), (24, 1);
-- fixture: INSERT INTO lk_dv_orders VALUES (22, 1, 5, NULL), (23, 1, 6, NULL), (24, 1, 7, NULL);
-- fixture: INSERT INTO lk_dv_customer VALUES (5, 1, 0), (6, 1, 0), (7, 1, 0);
-- call: SET client_min_messages = warning;
-- call: BEGIN;
-- call: CALL lk_delivery_claim(1, 1, 10);
-- call: SELECT dblink_connect('lk_dv', 'host=' || current_setting('unix_socket_directories') || ' port=' || current_setting('port') || ' dbname=' || current_database() || ' user=' || current_user);
-- call: SELECT dblink_send_query('lk_dv', 'CALL lk_delivery_claim(1, 2, 10)');
-- call: DO $$ BEGIN FOR i IN 1..3000 LOOP EXIT WHEN EXISTS (SELECT 1 FROM pg_stat_activity WHERE datname = current_database() AND wait_event_type = 'Lock'); PERFORM pg_sleep(0.01); END LOOP; END $$;
-- call: COMMIT;
-- call: SELECT status FROM dblink_get_result('lk_dv') AS r(status TEXT);
-- call: SELECT dblink_disconnect('lk_dv');
-- call: SELECT string_agg(o_id || ':' || COALESCE(o_carrier_id, 0), ',' ORDER BY o_id) FROM lk_dv_orders;
-- call: SELECT string_agg(c_id || ':' || c_balance, ',' ORDER BY c_id) FROM lk_dv_customer;
-- call: SELECT string_agg(no_o_id::text, ',') FROM lk_dv_new_order;
-- result: OK
-- result: 1
-- result: CALL
-- result: OK
-- result: 22:1,23:2,24:0
-- result: 5:10,6:10,7:0
-- result: 24
CREATE PROCEDURE lk_delivery_claim @d_id INT, @carrier INT, @amount INT AS
BEGIN
  SET NOCOUNT ON
  DECLARE @o_id INT, @c_id INT
  BEGIN TRANSACTION
  SELECT TOP 1 @o_id = no_o_id FROM dbo.lk_dv_new_order WHERE no_d_id = @d_id ORDER BY no_o_id ASC
  IF (@@ROWCOUNT <> 0)
  BEGIN
    DELETE dbo.lk_dv_new_order WHERE no_d_id = @d_id AND no_o_id = @o_id
    UPDATE dbo.lk_dv_orders SET o_carrier_id = @carrier, @c_id = o_c_id WHERE o_id = @o_id AND o_d_id = @d_id
    UPDATE dbo.lk_dv_customer SET c_balance = c_balance + @amount WHERE c_id = @c_id AND c_d_id = @d_id
  END
  COMMIT TRANSACTION
END
