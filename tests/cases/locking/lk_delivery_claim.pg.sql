CREATE OR REPLACE PROCEDURE lk_delivery_claim ( vd_id INT, vcarrier INT, vamount INT) AS $$
  DECLARE v_o_id INT; v_c_id INT;
  v_sqlrowcount INT;
  select_row RECORD;
  update_row RECORD;
BEGIN
  /* BEGIN TRANSACTION */
  v_sqlrowcount := 0; FOR select_row IN SELECT trunc_for_int(no_o_id) AS c1 FROM lk_dv_new_order WHERE no_d_id = vd_id ORDER BY no_o_id ASC NULLS FIRST LIMIT 1 FOR UPDATE OF lk_dv_new_order LOOP v_sqlrowcount := v_sqlrowcount + 1; v_o_id := select_row.c1; END LOOP;
  IF (v_sqlrowcount <> 0)
  THEN
    DELETE FROM lk_dv_new_order WHERE no_d_id = vd_id AND no_o_id = v_o_id;
    FOR update_row IN UPDATE lk_dv_orders SET o_carrier_id = vcarrier WHERE o_id = v_o_id AND o_d_id = vd_id RETURNING o_c_id AS c1 LOOP v_c_id := update_row.c1; END LOOP;
    UPDATE lk_dv_customer SET c_balance = c_balance + vamount WHERE c_id = v_c_id AND c_d_id = vd_id;
  END IF;
  /* COMMIT TRANSACTION */
END;
$$ LANGUAGE plpgsql;
