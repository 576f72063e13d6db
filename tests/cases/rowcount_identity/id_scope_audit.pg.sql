CREATE OR REPLACE FUNCTION id_orders_si_audit_trigger_function()
RETURNS TRIGGER
AS $$
DECLARE v_scope_identity NUMERIC;
BEGIN
  INSERT INTO id_audit_si (order_id) SELECT id FROM inserted;
  v_scope_identity := COALESCE(CASE WHEN FOUND THEN inserted_identity('id_audit_si') END, v_scope_identity);
  UPDATE id_audit_si SET own = v_scope_identity WHERE id = v_scope_identity;
RETURN NULL;
END;
$$ LANGUAGE PLPGSQL;

CREATE OR REPLACE TRIGGER id_orders_si_audit AFTER INSERT 
ON id_orders_si 
REFERENCING NEW TABLE AS INSERTED
FOR EACH STATEMENT
EXECUTE PROCEDURE id_orders_si_audit_trigger_function();

