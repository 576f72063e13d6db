CREATE OR REPLACE  FUNCTION fj_orders_doc() RETURNS TEXT AS $$
BEGIN
  RETURN (SELECT json_strip_nulls(for_json_auto(json_agg(json_build_object('order_id', o.order_id, 'placed', o.placed, 'item', l.item, 'total', l.qty * 2) ORDER BY o.order_id NULLS FIRST, l.line_no NULLS FIRST), ARRAY[1, 1, 2, 2], ARRAY['l']))
          FROM fj_orders o JOIN fj_lines l ON l.order_id = o.order_id);
END;
$$ LANGUAGE plpgsql;
