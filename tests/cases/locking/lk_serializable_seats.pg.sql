CREATE OR REPLACE PROCEDURE lk_serializable_seats ( vevent_id INT, vseats INT, vbuyer INT, INOUT cur refcursor DEFAULT NULL) AS $$
  /* SET TRANSACTION ISOLATION LEVEL SERIALIZABLE */
  DECLARE v_capacity INT; v_sold INT;
  select_row RECORD;
BEGIN
  PERFORM pellador_key_lock('lk_ss_events', 'event_id', CAST(vevent_id AS TEXT));
  FOR select_row IN SELECT trunc_for_int(capacity) AS c1 FROM lk_ss_events WHERE event_id = vevent_id FOR SHARE OF lk_ss_events LOOP v_capacity := select_row.c1; END LOOP;
  PERFORM pellador_key_lock('lk_ss_sales', 'event_id', CAST(vevent_id AS TEXT));
  SELECT trunc_for_int(COALESCE(SUM(seats), 0)) INTO v_sold FROM lk_ss_sales WHERE event_id = vevent_id;
  IF v_sold + vseats <= v_capacity
  THEN
    INSERT INTO lk_ss_sales (event_id, seats, buyer) VALUES (vevent_id, vseats, vbuyer);
    OPEN cur FOR SELECT 1 AS sold;
  ELSE
    OPEN cur FOR SELECT 0 AS sold;
  END IF;
END;
$$ LANGUAGE plpgsql;
