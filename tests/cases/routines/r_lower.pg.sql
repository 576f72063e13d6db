create or replace procedure r_lower() as $$
  declare v_a int;
begin
  v_a := 1;
end;
$$ language plpgsql;
